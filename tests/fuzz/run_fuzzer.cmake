# Fuzzes a fresh copy of a seed corpus for a bounded time: cmake -DFUZZER=... -DCORPUS=...
# -DWORK=... -DSECONDS=... -P run_fuzzer.cmake. New inputs stay in WORK/corpus; an input that
# fails is kept in WORK/artifacts and named in the message.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/artifacts)
file(GLOB seeds ${CORPUS}/*)
file(COPY ${seeds} DESTINATION ${WORK}/corpus)
execute_process(COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048
                        -print_final_stats=1 -artifact_prefix=${WORK}/artifacts/ ${WORK}/corpus
                RESULT_VARIABLE status)
file(GLOB found ${WORK}/artifacts/*)
if(NOT status EQUAL 0 OR found)
  message(FATAL_ERROR "${FUZZER} failed (status ${status}); failing inputs: ${found}")
endif()
