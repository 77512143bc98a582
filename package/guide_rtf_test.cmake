# Checks guide_rtf.cmake on small texts: each case's text must turn into Rich
# Text holding the given pieces, or be refused.
#   cmake -DWORK_DIR=dir -P guide_rtf_test.cmake

set(converter ${CMAKE_CURRENT_LIST_DIR}/guide_rtf.cmake)
file(MAKE_DIRECTORY "${WORK_DIR}")
set(failures 0)

# Converts `text` and checks that the result contains every one of the
# following arguments (exact pieces of RTF).
function(expect_rtf name text)
  file(WRITE "${WORK_DIR}/${name}.txt" "${text}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${WORK_DIR}/${name}.txt -DOUTPUT=${WORK_DIR}/${name}.rtf
            -DDLM_VERSION_TEXT=9.99 -P ${converter}
    RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(SEND_ERROR "${name}: not converted: ${error}")
    return()
  endif()
  file(READ "${WORK_DIR}/${name}.rtf" rtf)
  if(NOT rtf MATCHES "^{\\\\rtf1\\\\ansi" OR NOT rtf MATCHES "}\n$")
    message(SEND_ERROR "${name}: not one RTF group:\n${rtf}")
  endif()
  foreach(piece IN LISTS ARGN)
    string(FIND "${rtf}" "${piece}" at)
    if(at EQUAL -1)
      message(SEND_ERROR "${name}: no \"${piece}\" in:\n${rtf}")
    endif()
  endforeach()
endfunction()

function(expect_refused name text)
  file(WRITE "${WORK_DIR}/${name}.txt" "${text}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${WORK_DIR}/${name}.txt -DOUTPUT=${WORK_DIR}/${name}.rtf
            -DDLM_VERSION_TEXT=9.99 -P ${converter}
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(result EQUAL 0)
    message(SEND_ERROR "${name}: converted, but should have been refused")
  endif()
endfunction()

expect_rtf(title_and_headings "# Guide @DLM_VERSION_TEXT@\n\n# Next part\n\ntext\n"
  "\\qc\\sa240\\b\\fs32 Guide 9.99\\b0\\fs20\\par\n"
  "\\keepn\\sb240\\sa120\\b\\fs24 Next part\\b0\\fs20\\par\n")
expect_rtf(rtf_characters_escaped "# T\n\nC:\\Windows\\freecell.exe {braces}\n"
  "\\pard\\sa120 C:\\\\Windows\\\\freecell.exe \\{braces\\}\\par\n")
expect_rtf(lines_run_on "# T\n\none\n  two\n\nthree; four\r\n"
  "\\pard\\sa120 one two\\par\n" "\\pard\\sa120 three; four\\par\n")
expect_rtf(bullets "# T\n\nBefore:\n- first\n  goes on\n- second\nstill second\n\nAfter\n"
  "\\pard\\sa120 Before:\\par\n" "\\'95\\tab first goes on\\par\n"
  "\\'95\\tab second still second\\par\n" "\\pard\\sa120 After\\par\n")
expect_refused(not_ascii "# T\n\ncafé\n")
expect_refused(square_brackets "# T\n\n[note]\n")
