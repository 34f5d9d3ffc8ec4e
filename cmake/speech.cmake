# SPDX-License-Identifier: GPL-3.0-or-later
# The spoken prompts' table: data/src/speech.txt read into a header the
# platform compiles in (speech_words.h), so that a prompt id the game code
# names without words there does not compile. A bad line stops the build
# with the file's name and the line's number. Included by the build, or run
# alone: cmake -DSPEECH_TXT=FILE -DSPEECH_OUT=FILE -P cmake/speech.cmake

function(zubo_speech_fail file line what)
  message(FATAL_ERROR "${file}:${line}: ${what}")
endfunction()

# C++ string literal of `text`.
function(zubo_speech_literal text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "@SEMICOLON@" ";" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

function(zubo_speech_table in out)
  file(READ "${in}" text)
  if(text MATCHES "@SEMICOLON@")
    zubo_speech_fail("${in}" 0 "holds the text @SEMICOLON@, which the reader keeps for itself")
  endif()
  # A list of lines; the words may hold semicolons, CMake's list separator.
  string(REPLACE ";" "@SEMICOLON@" text "${text}")
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(n 0)
  set(ids)
  set(fingers)
  foreach(line IN LISTS lines)
    math(EXPR n "${n} + 1")
    string(STRIP "${line}" s)
    if(s STREQUAL "" OR s MATCHES "^#")
      continue()
    endif()
    if(NOT s MATCHES "^([^=]*)=(.*)$")
      zubo_speech_fail("${in}" ${n} "no '=' between an id and its words")
    endif()
    string(STRIP "${CMAKE_MATCH_1}" id)
    string(STRIP "${CMAKE_MATCH_2}" words)
    if(NOT id MATCHES "^([a-z][a-z0-9_]*)(\\.finger)?$")
      zubo_speech_fail("${in}" ${n}
        "'${id}' is no id: small letters, digits and _, then .finger for a finger's words")
    endif()
    set(base "${CMAKE_MATCH_1}")
    set(kind mouse)
    if(CMAKE_MATCH_2)
      set(kind finger)
    endif()
    if(words STREQUAL "")
      zubo_speech_fail("${in}" ${n} "'${id}' has no words")
    endif()
    if(words MATCHES "[\t\\\\]")
      zubo_speech_fail("${in}" ${n} "'${id}': a tab or a backslash is no spoken word")
    endif()
    # {n} alone is a placeholder; any other brace is a typing error.
    string(REPLACE "{n}" "" bare "${words}")
    if(bare MATCHES "[{}]")
      zubo_speech_fail("${in}" ${n} "'${id}': a brace other than the number's {n}")
    endif()
    if(DEFINED speech_${kind}_${base})
      zubo_speech_fail("${in}" ${n} "'${id}' is given twice, first on line ${speech_line_${kind}_${base}}")
    endif()
    set(speech_${kind}_${base} "${words}")
    set(speech_line_${kind}_${base} ${n})
    if(kind STREQUAL "mouse")
      list(APPEND ids "${base}")
    else()
      list(APPEND fingers "${base}")
    endif()
  endforeach()

  set(rows "")
  set(count 0)
  foreach(base IN LISTS ids)
    zubo_speech_literal("${speech_mouse_${base}}" mouse)
    set(finger nullptr)
    if(DEFINED speech_finger_${base})
      set(a "${speech_mouse_${base}}")
      set(b "${speech_finger_${base}}")
      string(FIND "${a}" "{n}" pa)
      string(FIND "${b}" "{n}" pb)
      if((pa EQUAL -1) AND NOT (pb EQUAL -1) OR (pb EQUAL -1) AND NOT (pa EQUAL -1))
        zubo_speech_fail("${in}" ${speech_line_finger_${base}}
          "'${base}.finger' and '${base}' differ in the number {n}")
      endif()
      zubo_speech_literal("${b}" finger)
    endif()
    string(APPEND rows "    {\"${base}\", ${mouse}, ${finger}},\n")
    math(EXPR count "${count} + 1")
  endforeach()
  # A finger's words with no mouse's words of their own.
  foreach(base IN LISTS fingers)
    if(NOT DEFINED speech_mouse_${base})
      zubo_speech_fail("${in}" ${speech_line_finger_${base}}
        "'${base}.finger' has no '${base}' line for the mouse")
    endif()
  endforeach()
  if(count EQUAL 0)
    zubo_speech_fail("${in}" ${n} "holds no prompt")
  endif()

  set(header "// Made from data/src/speech.txt by cmake/speech.cmake: edit that file.
#pragma once

// One prompt: its id, its words, and the words for a finger (or none).
struct SpeechWords {
  const char* id;
  const char* mouse;
  const char* finger;
};

inline constexpr SpeechWords kSpeechWords[] = {
${rows}};
inline constexpr int kSpeechCount = ${count};
")
  # Rewritten only when it changed, so a build after a reconfigure
  # compiles nothing anew.
  file(WRITE "${out}.new" "${header}")
  configure_file("${out}.new" "${out}" COPYONLY)
  file(REMOVE "${out}.new")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  zubo_speech_table("${SPEECH_TXT}" "${SPEECH_OUT}")
endif()
