#!/usr/bin/env bash
# Every test: unit, replay, the file checks of pellavin.exe and the end-to-end runs under Wine 8
# and Wine 10, the MSVC-style compile check and the workflow lint.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

cmake --preset windows
cmake --build --preset windows
cmake --preset default -DPELLAVIN_EXE="$PWD/build/windows/src/windows/pellavin.exe"
cmake --build --preset default -j"$(nproc)"
ctest --preset default -j"$(nproc)"

# The unit and replay tests again, and the fuzz targets, under AddressSanitizer and
# UndefinedBehaviorSanitizer.
cmake --preset sanitize
cmake --build --preset sanitize -j"$(nproc)"
ctest --preset sanitize -j"$(nproc)"

# Every source of a Windows build through clang-cl in MSVC mode, warnings as errors.
cmake --preset msvc-check
cmake --build --preset msvc-check -j"$(nproc)"

node tests/ci/lint-workflows.mjs .github/workflows/*.yml
