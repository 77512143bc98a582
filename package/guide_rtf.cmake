# Turns the user guide's plain text into the Rich Text file shipped as
# Guide.wri, which word processors open by its content, whatever its name.
#   cmake -DSOURCE=guide.txt -DOUTPUT=Guide.wri -DDLM_VERSION_TEXT=1.00 -P guide_rtf.cmake
#
# The text's own marks, one per paragraph:
#   "# Heading"   a heading; the first one is the guide's title
#   "- item"      a bulleted paragraph; its lines go on indented
#   a blank line  ends a paragraph; other lines run on into one
# "@DLM_VERSION_TEXT@" becomes the program's version. The text is plain
# ASCII, so the file needs no code page of its own.

foreach(var SOURCE OUTPUT DLM_VERSION_TEXT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "guide_rtf.cmake needs -D${var}=...")
  endif()
endforeach()

file(READ "${SOURCE}" text)
string(CONFIGURE "${text}" text @ONLY)
string(REPLACE "\r" "" text "${text}")
if(text MATCHES "[^\n -~]")
  message(FATAL_ERROR "${SOURCE}: only printable ASCII is allowed")
endif()
if(text MATCHES "[][]")
  message(FATAL_ERROR "${SOURCE}: square brackets would split CMake's lines wrongly")
endif()

# Characters that are RTF's own, and ";" which CMake's lists would split on.
string(REPLACE "\\" "\\\\" text "${text}")
string(REPLACE "{" "\\{" text "${text}")
string(REPLACE "}" "\\}" text "${text}")
string(REPLACE ";" "@SEMICOLON@" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

set(body "")
set(paragraph "")
set(kind "")
set(titled FALSE)

# Ends the paragraph being gathered and adds it to the body.
macro(flush_paragraph)
  if(NOT paragraph STREQUAL "")
    if(kind STREQUAL "title")
      string(APPEND body "\\pard\\qc\\sa240\\b\\fs32 ${paragraph}\\b0\\fs20\\par\n")
    elseif(kind STREQUAL "heading")
      string(APPEND body "\\pard\\keepn\\sb240\\sa120\\b\\fs24 ${paragraph}\\b0\\fs20\\par\n")
    elseif(kind STREQUAL "item")
      string(APPEND body "\\pard\\fi-240\\li360\\tx360\\sa80 \\'95\\tab ${paragraph}\\par\n")
    else()
      string(APPEND body "\\pard\\sa120 ${paragraph}\\par\n")
    endif()
  endif()
  set(paragraph "")
  set(kind "")
endmacro()

foreach(line IN LISTS lines)
  string(STRIP "${line}" stripped)
  if(stripped STREQUAL "")
    flush_paragraph()
  elseif(line MATCHES "^# (.*)$")
    flush_paragraph()
    set(paragraph "${CMAKE_MATCH_1}")
    if(titled)
      set(kind "heading")
    else()
      set(kind "title")
      set(titled TRUE)
    endif()
    flush_paragraph()
  elseif(line MATCHES "^- (.*)$")
    flush_paragraph()
    set(paragraph "${CMAKE_MATCH_1}")
    set(kind "item")
  elseif(paragraph STREQUAL "")
    set(paragraph "${stripped}")
    set(kind "body")
  else()
    string(APPEND paragraph " ${stripped}")
  endif()
endforeach()
flush_paragraph()

string(REPLACE "@SEMICOLON@" ";" body "${body}")
set(rtf "{\\rtf1\\ansi\\ansicpg1252\\deff0\n")
string(APPEND rtf "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n")
string(APPEND rtf "\\viewkind4\\uc1\\f0\\fs20\n")
string(APPEND rtf "${body}}\n")

# Written only when it changes, so a rebuild leaves the file as it was.
file(WRITE "${OUTPUT}.new" "${rtf}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
