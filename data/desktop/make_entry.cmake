# Run by `cmake --install`: makes the menu entry from its template with the program's full
# path in Exec, quoted as the entry's Exec key wants it (\, ", ` and $ escaped inside the
# quotes, then every backslash doubled once more for the key's string).
#   PELLISTO_ENTRY_TEMPLATE, PELLISTO_ENTRY_FILE: the template and the entry made of it.
set(exec "${CMAKE_INSTALL_PREFIX}/bin/pellisto")
foreach(c "\\" "\"" "`" "$")
  string(REPLACE "${c}" "\\${c}" exec "${exec}")
endforeach()
string(REPLACE "\\" "\\\\" exec "${exec}")
set(PELLISTO_DESKTOP_EXEC "\"${exec}\"")
configure_file("${PELLISTO_ENTRY_TEMPLATE}" "${PELLISTO_ENTRY_FILE}" @ONLY)
