# The kit as a door author gets it, made once for the package tests: the
# build installed into PREFIX, then the examples built from there into
# EXAMPLES with the compiler and flags of an outside door (warnings are
# errors there too), and for the same machine (TOOLCHAIN, a cross build's
# toolchain file, or empty).
#   cmake -DBUILD=... -DPREFIX=... -DSOURCE=.../examples -DEXAMPLES=...
#         -DCXX=... -DCXX_FLAGS=... [-DTOOLCHAIN=...] -P install_and_build.cmake
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(result)
    message(FATAL_ERROR "failed (${result}): ${ARGN}")
  endif()
endfunction()

file(REMOVE_RECURSE ${PREFIX} ${EXAMPLES})
run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX})
if(TOOLCHAIN)
  set(CROSS -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
endif()
run(${CMAKE_COMMAND} -S ${SOURCE} -B ${EXAMPLES} -DCMAKE_PREFIX_PATH=${PREFIX} ${CROSS}
    -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=-Wall -Wextra -Werror ${CXX_FLAGS}")
run(${CMAKE_COMMAND} --build ${EXAMPLES})
