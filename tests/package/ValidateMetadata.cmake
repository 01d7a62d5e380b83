# Validates the AppStream metainfo (without the network: its web addresses are not fetched), the
# launcher entry and the shared-mime-info file of the draft type with the desktop's own tools.
function(run_check)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGV} failed (${result}):\n${output}")
  endif()
  # desktop-file-validate reports hints and warnings on a zero exit status: none is accepted.
  if(NOT output STREQUAL "" AND NOT output MATCHES "Validation was successful")
    message(FATAL_ERROR "${ARGV} reported:\n${output}")
  endif()
endfunction()

run_check(appstreamcli validate --no-net --explain ${SOURCE}/package/org.example.quillstep.metainfo.xml)
run_check(desktop-file-validate ${SOURCE}/quillstep.desktop)
run_check(xmllint --noout ${SOURCE}/package/quillstep-mime.xml)
