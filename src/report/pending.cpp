// Bodies of report services whose sections are not built yet: every report
// service has its own body now.
