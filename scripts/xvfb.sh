# Sourced by the scripts that need a virtual display of their own.
#
# start_xvfb FOLDER GEOMETRY: starts an Xvfb, detached from the caller's
# session and output, on a free display that it picks itself; its log goes to
# FOLDER/xvfb.log. Sets XVFB_PID and exports DISPLAY; fails, saying why, when
# it does not start.
start_xvfb() {
    local folder=$1 geometry=$2
    local display_file=$folder/display
    rm -f "$display_file"
    setsid Xvfb -displayfd 8 -screen 0 "$geometry" -nolisten tcp -noreset \
        8>"$display_file" </dev/null >"$folder/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 200); do
        [ -s "$display_file" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.05
    done
    if ! [ -s "$display_file" ]; then
        echo "Xvfb did not start; see $folder/xvfb.log" >&2
        kill "$XVFB_PID" 2>/dev/null || true
        return 1
    fi
    DISPLAY=:$(head -n1 "$display_file")
    export DISPLAY
}
