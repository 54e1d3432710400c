# Writes the service worker of the site: cmake -P serviceworker.cmake with
# SITE (the site's folder), TEMPLATE, OUTPUT, MODULE and FILES (the site's
# files, relative to SITE, separated by commas). The cache's name carries a hash of
# the files' contents, so that a changed site replaces the cached one.
string(REPLACE "," ";" FILES "${FILES}")
set(contents "")
set(quoted "'./'")
foreach(file IN LISTS FILES)
    file(SHA256 "${SITE}/${file}" file_hash)
    string(APPEND contents "${file} ${file_hash}\n")
    string(APPEND quoted ", '${file}'")
endforeach()
string(SHA256 site_hash "${contents}")
string(SUBSTRING "${site_hash}" 0 16 TOVAREL_SITE_HASH)
set(TOVAREL_SITE_FILES "${quoted}")
set(TOVAREL_WEB_MODULE "${MODULE}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
