# Sourced by the end-to-end scripts: a work folder and a private X session (Xvfb on a free
# display, optionally a window manager) whose processes are ended by their process ids on every way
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

# Holds the primary button down where the pointer is, as a user who wants the assistant's run
# to end, until the command after $1 succeeds, for at most $1 seconds. The assistant clicks
# through the same input device as this press, so its release can end the press when the two
# meet; a hand would still be holding, so the press is made again, and HELD_SINCE_NS says when
# the hold that was still on at the end began. The caller lets the button go.
hold_primary_until() {
    local seconds=$1
    shift
    xdotool mousedown 1
    HELD_SINCE_NS=$(date +%s%N)
    for _ in $(seq $((seconds * 10))); do
        "$@" >/dev/null 2>&1 && return 0
        if ! scripts/lib/primary-held.py; then
            xdotool mousedown 1
            HELD_SINCE_NS=$(date +%s%N)
        fi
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

# The window managers start_wm knows ("none" starts nothing).
window_managers="openbox xfwm4 icewm fluxbox i3"

# Runs a command (in place of the shell, so that `$!` is its process id) with a home of its
# own in the work folder, so that the settings, caches and sockets it makes are left nowhere
# else: $1 names the home.
with_home() {
    local home="$work/$1-home"
    shift
    mkdir -p "$home"
    chmod 700 "$home"
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
        XDG_RUNTIME_DIR="$home" exec "$@"
}

# Starts a window manager (its name, then its command) and waits until it owns the screen:
# every manager here names its check window on the root once it has taken the screen over.
# Returns 1, with its log, when it does not.
start_manager() {
    local name=$1
    shift
    with_home "$name" "$@" >"$work/$name.log" 2>&1 &
    pids+=($!)
    if ! wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'; then
        echo "$name did not take the screen:" >&2
        cat "$work/$name.log" >&2
        return 1
    fi
}

start_openbox() {
    start_manager openbox openbox --sm-disable
}

start_icewm() {
    start_manager icewm icewm
}

# Without "background: none" fluxbox sets the style's wallpaper through fbsetbg, which on a
# bare Xvfb opens a message window of its own over the screen.
start_fluxbox() {
    mkdir -p "$work/fluxbox-home/.fluxbox"
    echo "background: none" >"$work/fluxbox-home/.fluxbox/overlay"
    start_manager fluxbox fluxbox
}

# i3 reads the user's configuration, or else the system's, which starts a bar and a
# configuration wizard; a v4 file of its own starts neither.
start_i3() {
    printf '# i3 config file (v4)\nfont pango:monospace 8\n' >"$work/i3.config"
    start_manager i3 i3 -c "$work/i3.config"
}

# xfwm4 reads its settings from xfconfd over a D-Bus session bus: it gets a bus of its own,
# ended by its process id; xfconfd, which the bus starts when asked, ends with it.
start_xfwm4() {
    with_home xfwm4 dbus-daemon --session --nofork --address="unix:dir=$work" \
        --print-address=3 3>"$work/bus" >"$work/dbus.log" 2>&1 &
    pids+=($!)
    if ! wait_for 10 test -s "$work/bus"; then
        echo "the D-Bus session bus for xfwm4 did not start:" >&2
        cat "$work/dbus.log" >&2
        return 1
    fi
    # NO_AT_BRIDGE: no accessibility bus, which would outlive the session.
    DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/bus")" NO_AT_BRIDGE=1 \
        start_manager xfwm4 xfwm4 --compositor=off
}

# Whether $1 names one of $window_managers, or none.
is_window_manager() {
    case " $window_managers none " in
        *" $1 "*) return 0 ;;
        *) return 1 ;;
    esac
}

# Starts the window manager named (one of $window_managers, or none for none); returns 1
# when it does not start.
start_wm() {
    if [ "$1" != none ]; then
        "start_$1"
    fi
}
