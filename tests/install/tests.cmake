# The installed tree, the Debian package and the desktop files' validity.
add_test(NAME install.tree-and-run
         COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR} -DPREFIX=${CMAKE_CURRENT_BINARY_DIR}/install-prefix
                 -DREPLAY=${PROJECT_SOURCE_DIR}/data/replays/1-1.replay
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/install/check_install.cmake)
add_test(NAME install.package
         COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR} -DOUT=${CMAKE_CURRENT_BINARY_DIR}/package-out
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/install/check_package.cmake)
# Both copy the build's install tree; one at a time.
set_tests_properties(install.tree-and-run install.package PROPERTIES RESOURCE_LOCK install-tree)
add_test(NAME install.desktop-file-validate
         COMMAND desktop-file-validate ${PROJECT_SOURCE_DIR}/packaging/com.haulyard.game.desktop)
add_test(NAME install.appstream-validate
         COMMAND appstreamcli validate --no-net --pedantic
                 ${PROJECT_BINARY_DIR}/packaging/com.haulyard.game.metainfo.xml)
