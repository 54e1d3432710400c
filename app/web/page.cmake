# Writes the page with the window and the module's JavaScript in it: cmake -P
# page.cmake with TEMPLATE, SCRIPT (the JavaScript that em++ wrote), MARKUP (the
# command that writes the window's parts: windowmarkup under node), OUTPUT,
# MODULE and, for the site's page, LINKS (a template of the links to the
# site's other files; the page that is one file has none).
#
# The site's page runs the module's JavaScript in its head, so that the module,
# preloaded, compiles while the rest of the page loads. The page that is one
# file compiles its module from the bytes in the script as the script runs, so
# it runs the script at the end of its body, where the window is there. The page's security policy lets in that one inline script, by its
# SHA-256 hash, and no other.

# The base64 of a SHA-256 hash given in hexadecimal (32 bytes, one '=' of padding).
function(base64_of_sha256 hex out)
    set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
    string(APPEND hex "00") # 33 bytes: eleven groups of three
    set(encoded "")
    foreach(start RANGE 0 60 6)
        string(SUBSTRING "${hex}" ${start} 6 group)
        math(EXPR bits "0x${group}")
        foreach(shift 18 12 6 0)
            math(EXPR index "(${bits} >> ${shift}) & 63")
            string(SUBSTRING "${alphabet}" ${index} 1 digit)
            string(APPEND encoded "${digit}")
        endforeach()
    endforeach()
    string(SUBSTRING "${encoded}" 0 43 encoded)
    set(${out} "${encoded}=" PARENT_SCOPE)
endfunction()

# One part of the window, as windowmarkup writes it.
function(window_part part out)
    execute_process(COMMAND ${MARKUP} ${part} OUTPUT_VARIABLE text OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "windowmarkup ${part}: ${failed}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

window_part(language TOVAREL_PAGE_LANGUAGE)
window_part(head TOVAREL_WINDOW_HEAD)
window_part(body TOVAREL_WINDOW_BODY)

file(READ "${SCRIPT}" TOVAREL_PAGE_SCRIPT)
# Where the script would end the element early, the page would break.
string(TOLOWER "${TOVAREL_PAGE_SCRIPT}" lowered)
if(lowered MATCHES "</script|<!--")
    message(FATAL_ERROR "${SCRIPT} cannot stand inside a script element of the page")
endif()
string(SHA256 script_hash "${TOVAREL_PAGE_SCRIPT}")
base64_of_sha256(${script_hash} TOVAREL_PAGE_SCRIPT_HASH)
set(TOVAREL_WEB_MODULE "${MODULE}")
set(script_element "<script>${TOVAREL_PAGE_SCRIPT}</script>")
set(TOVAREL_HEAD_SCRIPT "")
set(TOVAREL_BODY_SCRIPT "")
set(TOVAREL_PAGE_LINKS "")
if(LINKS)
    file(READ "${LINKS}" links)
    string(CONFIGURE "${links}" TOVAREL_PAGE_LINKS @ONLY)
    string(STRIP "${TOVAREL_PAGE_LINKS}" TOVAREL_PAGE_LINKS)
    set(TOVAREL_HEAD_SCRIPT "${script_element}")
else()
    set(TOVAREL_BODY_SCRIPT "${script_element}")
endif()
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
