# Sourced by the end-to-end scripts: a work folder and a private X session (Xvfb on a free
# display, optionally openbox) whose processes are ended by their process ids on every way
# out (success, failure, Ctrl+C). A script adds every process it starts to `pids`; it may
# define `on_exit`, which runs first on the way out and gets the exit status.

work=$(mktemp -d)
pids=()
cleanup() {
    local status=$?
    trap - EXIT INT TERM
    if declare -F on_exit >/dev/null; then
        on_exit "$status" || true
    fi
    # The programs and the manager first, then the server they draw on.
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[$i]}" 2>/dev/null || true
        wait "${pids[$i]}" 2>/dev/null || true
    done
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Waits up to $1 seconds for the command after it to succeed; its output is dropped.
wait_for() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 10))); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# Starts Xvfb (1920x1080x24) on a display number it picks among the free ones and exports
# DISPLAY; says why and returns 1 when it does not start.
start_xvfb() {
    # Xvfb writes the display number it took to descriptor 3 once it accepts clients.
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    if ! wait_for 10 test -s "$work/display"; then
        echo "Xvfb did not start:" >&2
        cat "$work/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=":$(head -n1 "$work/display")"
}

# Starts openbox and waits until it manages the screen; returns 1 when it does not.
start_openbox() {
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
}
