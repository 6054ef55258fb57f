# Writes the site's service worker with the site's version: a digest of the
# files it keeps, so every build that changes one of them is a new worker
# with a cache of its own.
#
# cmake -DSOURCE=<service-worker.js> -DOUTPUT=<file> -DFILES=<file,file,...> -P service_worker.cmake

foreach(variable SOURCE OUTPUT FILES)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "service_worker.cmake needs -D${variable}=...")
  endif()
endforeach()

string(REPLACE "," ";" files "${FILES}")
set(digests "")
foreach(file IN LISTS files)
  file(SHA256 ${file} digest)
  string(APPEND digests "${digest}\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 version)

file(READ ${SOURCE} worker)
string(FIND "${worker}" "@MORVENA_SITE_VERSION@" at)
if(at EQUAL -1)
  message(FATAL_ERROR "service_worker.cmake: ${SOURCE} has no @MORVENA_SITE_VERSION@")
endif()
string(REPLACE "@MORVENA_SITE_VERSION@" "${version}" worker "${worker}")
file(WRITE ${OUTPUT} "${worker}")
