# Writes morvena.html: the whole page in one file that works opened from
# disk (file://), from a USB stick or from a learning platform's upload, with
# no server and no network. The stylesheet, the scripts, the module's bytes,
# the font and the icon are carried inside it; the module is compiled from
# the bytes it carries, so nothing is fetched. The served site is left as it
# is: only what a file cannot use is left out (the manifest; the service
# worker registers itself only over HTTP).
#
# cmake -DSITE=<site folder> -DOUTPUT=<file> -P single_file.cmake

foreach(variable SITE OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "single_file.cmake needs -D${variable}=...")
  endif()
endforeach()

function(read_base64 file out)
  execute_process(COMMAND base64 -w0 ${file} OUTPUT_VARIABLE encoded RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "base64 could not read ${file}")
  endif()
  set(${out} "${encoded}" PARENT_SCOPE)
endfunction()

# Replaces `what` in the text once; a page whose lines changed fails the build
# here, rather than writing a file that still fetches a part of the site.
function(replace_once text_variable what with)
  string(FIND "${${text_variable}}" "${what}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "single_file.cmake: \"${what}\" is no longer in the page")
  endif()
  string(REPLACE "${what}" "${with}" replaced "${${text_variable}}")
  set(${text_variable} "${replaced}" PARENT_SCOPE)
endfunction()

# A script is inlined as it is, but for "</script", which would end it early.
function(read_script file out)
  file(READ ${file} script)
  string(REPLACE "</script" "<\\/script" script "${script}")
  set(${out} "${script}" PARENT_SCOPE)
endfunction()

file(READ ${SITE}/index.html page)
file(READ ${SITE}/style.css style)
file(READ ${SITE}/LiberationSans-LICENCE.txt licence)
read_script(${SITE}/morvena.js module_loader)
read_script(${SITE}/page.js page_script)
read_script(${SITE}/page_chrome.js chrome_script)
read_script(${SITE}/page_copies.js copies_script)
read_script(${SITE}/page_layout.js layout_script)
read_base64(${SITE}/LiberationSans-Regular.ttf font)
read_base64(${SITE}/icon.svg icon)
read_base64(${SITE}/morvena.wasm module)

replace_once(style "url(\"LiberationSans-Regular.ttf\")" "url(\"data:font/ttf;base64,${font}\")")
replace_once(page "<link rel=\"manifest\" href=\"manifest.webmanifest\">\n" "")
replace_once(page "href=\"icon.svg\"" "href=\"data:image/svg+xml;base64,${icon}\"")
replace_once(page "<link rel=\"stylesheet\" href=\"style.css\">" "<style>\n${style}</style>")
# The layout is chosen where the page's head chooses it, before the body.
replace_once(page "<script src=\"page_layout.js\"></script>" "<script>\n${layout_script}</script>")
# The scripts run where the deferred ones would: once the page is parsed.
replace_once(page "<script src=\"morvena.js\" defer></script>\n" "")
replace_once(page "<script src=\"page.js\" defer></script>\n" "")
replace_once(page "<script src=\"page_chrome.js\" defer></script>\n" "")
replace_once(page "<script src=\"page_copies.js\" defer></script>\n" "")
replace_once(page "</body>"
  "<script type=\"application/wasm;base64\" id=\"MorvenaModuleBytes\">${module}</script>\n<script>\n${module_loader}</script>\n<script>\n${page_script}</script>\n<script>\n${chrome_script}</script>\n<script>\n${copies_script}</script>\n</body>")
# The font's licence travels with the font.
string(REPLACE "--" "- -" licence "${licence}")
replace_once(page "<html lang=\"en\">\n" "<html lang=\"en\">\n<!-- The font Liberation Sans is carried in this file under its licence:\n${licence}-->\n")

file(WRITE ${OUTPUT}.part "${page}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
