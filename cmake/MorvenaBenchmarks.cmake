# morvena_add_benchmark_smoke(TARGET [REPORT REGEX] [ARGS ARG...] [ENVIRONMENT VAR=VALUE...])
#
# A test (label "bench") that runs the benchmark TARGET once, briefly, so a
# benchmark that no longer builds, starts or prints its figures fails the
# test command instead of rotting until someone times the program. No figure
# is judged: scripts/bench prints them beside their budgets.
#
# A Google Benchmark program runs each of its benchmarks for one iteration
# and must print a time for every one it lists; with REPORT, TARGET is a plain
# program that must end with status 0 and print a line matching REGEX.
set(MORVENA_BENCHMARK_SMOKE "${CMAKE_CURRENT_LIST_DIR}/../checks/bench/tests/benchmark_smoke.sh")

function(morvena_add_benchmark_smoke target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "REPORT" "ARGS;ENVIRONMENT")
  if(arg_REPORT)
    set(kind report "${arg_REPORT}")
  else()
    set(kind google)
  endif()
  add_test(NAME bench_smoke_${target}
           COMMAND bash ${MORVENA_BENCHMARK_SMOKE} ${kind} $<TARGET_FILE:${target}> ${arg_ARGS})
  set_tests_properties(bench_smoke_${target} PROPERTIES LABELS bench)
  if(arg_ENVIRONMENT)
    set_tests_properties(bench_smoke_${target} PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
  endif()
endfunction()
