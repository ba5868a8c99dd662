# Run by `cmake --install`: writes the menu entry from its template straight into the prefix
# (an install of its own needs no file in the build folder, which another install could be
# writing at the same time), with the program's full path in Exec, quoted as the entry's Exec
# key wants it: \, ", ` and $ escaped inside the quotes, then every backslash doubled once more
# for the key's string.
#   PELLISTO_ENTRY_TEMPLATE: the template.
set(exec "${CMAKE_INSTALL_PREFIX}/bin/pellisto")
foreach(c "\\" "\"" "`" "$")
  string(REPLACE "${c}" "\\${c}" exec "${exec}")
endforeach()
string(REPLACE "\\" "\\\\" exec "${exec}")
set(PELLISTO_DESKTOP_EXEC "\"${exec}\"")
set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/pellisto.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${PELLISTO_ENTRY_TEMPLATE}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
