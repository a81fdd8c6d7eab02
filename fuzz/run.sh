#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) into build-fuzz/ and runs
# them side by side for SECONDS each (default 600), seeded with the shipped files.
#   bash fuzz/run.sh [SECONDS] [TARGET...]
# Corpora grow in build-fuzz/corpus/<target>/; a crash leaves its input in
# build-fuzz/artifacts/<target>/ and the run's log in build-fuzz/logs/<target>.log.
# Exit 1 when any target found a crash.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_scene fuzz_prefab fuzz_prefs fuzz_replay)
build=${FUZZ_BUILD:-build-fuzz}
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8  # a shared machine

CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHAULYARD_FUZZ=ON -DHAULYARD_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

# Seeds: the shipped files and the test fixtures of each kind.
seed() {  # target, then the files
  local dir="$build/corpus/$1"
  shift
  mkdir -p "$dir"
  for f in "$@"; do [ -f "$f" ] && cp -n "$f" "$dir/seed-$(basename "$f")"; done
  return 0
}
seed fuzz_scene data/scenes/*.json tests/fixtures/loader/scenes/*.json
seed fuzz_prefab data/prefabs/*.json tests/fixtures/loader/prefabs/*.json
seed fuzz_prefs tests/fixtures/fuzz/prefs/*
seed fuzz_replay data/replays/*.replay tests/fixtures/fuzz/replay/*

# A dictionary for the JSON targets: the format's words, deep nesting, fan-out,
# numbers out of range, and every component type, field and name the shipped data uses.
dict="$build/json.dict"
{
  cat fuzz/json.dict
  grep -ohE '"[A-Za-z_][A-Za-z0-9_]{1,40}"' data/scenes/*.json data/prefabs/*.json | sort -u
} >"$dict"

mkdir -p "$build/artifacts" "$build/logs"
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/artifacts/$t"
  extra=()
  case "$t" in
    fuzz_scene | fuzz_prefab | fuzz_prefs) extra=(-dict="$dict") ;;
    fuzz_replay) extra=(-dict=fuzz/replay.dict) ;;
  esac
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/$t" "${extra[@]}" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$t/" "$build/corpus/$t" \
    >"$build/logs/$t.log" 2>&1 &
  pids+=($!)
  echo "fuzz: $t running for ${seconds}s (log $build/logs/$t.log)"
done
status=0
for i in "${!pids[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz: $t: no crash in ${seconds}s, $(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$build/logs/$t.log" | grep -oE '[0-9]+$') runs"
  else
    echo "fuzz: $t FOUND A CRASH; input in $build/artifacts/$t/, report in $build/logs/$t.log" >&2
    status=1
  fi
done
exit $status
