#!/usr/bin/env bash
# Builds the fuzzing programs of fuzz/ and runs each in turn: fuzz.sh [seconds each, 60] [names...]
#
# An input that crashes a program, breaks a check, leaks or takes more than 10 seconds is a finding.
# It is saved in tests/regression/<name>/, where ./test.sh runs it from then on; mend the reader
# and keep the file. The inputs found along the way are kept in build/fuzz/corpus/<name>/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
jobs=${TOVEK_FUZZ_JOBS:-3}

scripts/install-packages.sh client tests fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "$jobs"

if (($#)); then
  names=("$@")
else
  names=()
  for source in fuzz/*.cpp; do
    name=$(basename "$source" .cpp)
    [[ -x build/fuzz/bin/fuzz_$name ]] && names+=("$name")
  done
fi

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
symbolizer=$(command -v llvm-symbolizer-16 || command -v llvm-symbolizer || true)
[[ -n $symbolizer ]] && export ASAN_SYMBOLIZER_PATH=$symbolizer
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
findings=()
for name in "${names[@]}"; do
  corpus=build/fuzz/corpus/$name
  regression=tests/regression/$name
  work=build/fuzz/work/$name
  mkdir -p "$corpus" "$regression" "$work"
  before=$(find "$regression" -type f | wc -l)
  # A folder that writes its inputs with a script gives them, and not itself, as the inputs.
  inputs=$regression
  if [[ -f $regression/generate.sh ]]; then
    inputs=build/fuzz/regression/$name
    rm -rf "$inputs"
    sh "$regression/generate.sh" "$inputs"
  fi
  echo "== $name: $seconds s"
  # A program may have a dictionary of the words its input is made of.
  dictionary=()
  [[ -f fuzz/$name.dict ]] && dictionary=(-dict="$PWD/fuzz/$name.dict")
  # The programs' own output is dropped; libFuzzer's goes to the log.
  (cd "$work" && "$OLDPWD/build/fuzz/bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -fork="$jobs" -close_fd_mask=1 "${dictionary[@]}" \
    -artifact_prefix="$OLDPWD/$regression/" "$OLDPWD/$corpus" "$OLDPWD/$inputs") \
    >"build/fuzz/$name.log" 2>&1 || true
  after=$(find "$regression" -type f | wc -l)
  if ((after > before)); then
    findings+=("$name")
    echo "   found $((after - before)) input(s) in $regression; see build/fuzz/$name.log"
  fi
  grep -E '^#[0-9]+' "build/fuzz/$name.log" | tail -1 | sed 's/^/   /' || true
done

if ((${#findings[@]})); then
  echo "Findings in: ${findings[*]}"
  exit 1
fi
echo "Nothing found."
