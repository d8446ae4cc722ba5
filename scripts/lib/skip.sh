# Sourced by the end-to-end scripts. skip MESSAGE: a test that cannot run here (a program not
# built, a tool or browser not installed) says so and passes, except when CI is set: there
# the machine is set up for every test, so a missing piece fails the run instead of
# passing it unseen. Returns 0 to skip (the caller returns or exits 0), else exits 1.
skip() {
    if [ -n "${CI:-}" ]; then
        echo "$*: FAILED (CI is set, where nothing may be skipped)" >&2
        exit 1
    fi
    echo "$*: SKIPPED"
}
