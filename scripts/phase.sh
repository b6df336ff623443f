# Sourced by the test scripts. phase <name> <command...> runs the command and prints its wall and
# CPU seconds (user + sys of every process it started): the figures of docs/PERFORMANCE.md's
# "Build cost" table.
phase_file=$(mktemp)
trap 'rm -f "$phase_file" "$phase_file.sum"' EXIT

# `times` must run in this shell, not in a command substitution's: its second line is the CPU
# time of this shell's finished children.
phase_children_cpu() {
    times >"$phase_file"
    awk 'END { for (i = 1; i <= 2; i++) { split($i, t, /[ms]/); total += t[1] * 60 + t[2] }
               printf "%d\n", total }' "$phase_file" >"$phase_file.sum"
    read -r "$1" <"$phase_file.sum"
}

phase() {
    local name=$1 start=$SECONDS before after
    shift
    phase_children_cpu before
    "$@"
    phase_children_cpu after
    echo "phase $name: $((SECONDS - start)) s wall, $((after - before)) s CPU"
}
