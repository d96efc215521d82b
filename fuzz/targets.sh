# The fuzz targets and, for the gate, how many inputs each runs after its replay.
# The counts are fixed so that the gate's verdict is the same on any machine;
# they keep each target to a few seconds here.
declare -A fuzz_gate_runs=(
    [compare]=300000
    [ansi_to_wide]=30000
    [hex_spinbox]=20000
    [project_file]=15000
    [store_values]=20000
)
fuzz_targets=(compare ansi_to_wide hex_spinbox project_file store_values)

fuzz_build() {
    cmake --preset fuzz --log-level=WARNING
    cmake --build --preset fuzz -j "$(nproc)"
}

# Qt seeds its hashes at random; a fixed seed keeps the paths, and so the
# coverage that steers libFuzzer, the same from run to run.
export QT_QPA_PLATFORM=offscreen QT_HASH_SEED=0
