#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and runs
# the whole suite there, the tests of several stations included (they get the Firebird server
# from the same fixture as in build/). A memory error, a leak of ours or undefined behaviour
# fails the test that meets it. Leaks made inside the Firebird client and engine are suppressed in
# scripts/sanitize.supp, each with its reason. The tests in which an error passes through Qt's
# event handling check no leaks (tests/CMakeLists.txt says why).
# Extra arguments go to ctest (for example -R db_). Exit code: ctest's.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build_dir=build-asan
# Warnings are left to the normal build: GCC's flow warnings differ under the sanitizers' code.
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Debug -DORDALO_SANITIZE=ON -DORDALO_WERROR=OFF

# Only what the tests need (the target ordalo_tests); the benchmarks are left out.
cmake --build "$build_dir" -j "$(nproc)" --target ordalo_tests

supp=$PWD/scripts/sanitize.supp
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1}
# Thread-local storage is scanned for pointers (use_tls=1, the default): without it, what Qt,
# GLib and CUPS keep for a thread, and the dependency lists of libraries loaded with dlopen,
# were all reported as leaked.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$supp:print_suppressions=0}
# The suppressions are LeakSanitizer's alone: UBSan would refuse the file, and with it every
# report, with "failed to parse suppressions".
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec ctest --test-dir "$build_dir" --output-on-failure "$@"
