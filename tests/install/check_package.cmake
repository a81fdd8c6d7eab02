# Builds the Debian package with CPack into a scratch folder and checks what it holds:
# the installed tree under /usr and the runtime libraries it links, as dependencies.
#   cmake -DBUILD=... -DOUT=... -P check_package.cmake
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND cpack --config "${BUILD}/CPackConfig.cmake" -B "${OUT}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB debs "${OUT}/*.deb")
if(NOT code EQUAL 0 OR NOT debs)
  message(FATAL_ERROR "cpack failed (${code}):\n${out}\n${err}")
endif()
list(GET debs 0 deb)
execute_process(COMMAND dpkg-deb -c "${deb}" OUTPUT_VARIABLE contents RESULT_VARIABLE code)
foreach(f ./usr/bin/haulyard ./usr/share/haulyard/settings.json
          ./usr/share/applications/com.haulyard.game.desktop
          ./usr/share/metainfo/com.haulyard.game.metainfo.xml
          ./usr/share/icons/hicolor/scalable/apps/com.haulyard.game.svg
          ./usr/share/man/man6/haulyard.6.gz)
  string(FIND "${contents}" "${f}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${deb} has no ${f}:\n${contents}")
  endif()
endforeach()
execute_process(COMMAND dpkg-deb -f "${deb}" Depends OUTPUT_VARIABLE depends)
foreach(d libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libbox2d fonts-dejavu-core)
  string(FIND "${depends}" "${d}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${deb} does not depend on ${d}: ${depends}")
  endif()
endforeach()
file(REMOVE_RECURSE "${OUT}")
message(STATUS "${deb}: depends on ${depends}")
