# Installs bench/node/package.json into DIR with npm (cmake -DPACKAGE=... -DDIR=... -P install.cmake).
# A failure only warns: the benchmarks then skip their reference and say so. The stamp is written
# on success only, so the next build tries again.
find_program(NPM npm)
if(NOT NPM)
  message(WARNING "npm not found: sse_bench will skip its reference parser")
  return()
endif()
file(MAKE_DIRECTORY "${DIR}")
configure_file("${PACKAGE}" "${DIR}/package.json" COPYONLY)
execute_process(
  COMMAND "${NPM}" install --prefix "${DIR}" --no-audit --no-fund --no-save --fetch-retries=1 --loglevel=error
  RESULT_VARIABLE result)
if(result EQUAL 0)
  file(TOUCH "${DIR}/.installed")
else()
  message(WARNING "npm install into ${DIR} failed: sse_bench will skip its reference parser")
endif()
