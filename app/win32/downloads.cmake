# Stages the Windows downloads and builds the installer from them (cmake -P):
#   -DPROGRAM=<Tovarel.exe> -DSTRIP=<strip> -DSTAGE=<folder with the texts and icon>
#   -DTEMPLATE=<wxs.in> -DOUTPUT=<msi> -DWIXL=<wixl> -DWIXL_ARCH=<x64|x86>
#   -DPROGRAM_FILES=<its folder id> -DWIN64=<yes|no> -DUPGRADE_CODE=… -DPRODUCT_CODE=…
#   -DPROGRAM_COMPONENT=… -DTEXTS_COMPONENT=… -DMSI_VERSION=… -DVERSION_TEXT=…
#   -DSOURCE_DIR=<the project's sources> -DPYTHON=<python3 with Libmsi>

# Every time the downloads store is the sources' time: SOURCE_DATE_EPOCH, or else
# the time of the last commit.
execute_process(COMMAND bash ${SOURCE_DIR}/scripts/source-date-epoch.sh ${SOURCE_DIR}
                OUTPUT_VARIABLE time OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

# strip writes its own time into the PE header: SOURCE_DATE_EPOCH when it is set.
execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${time}
                        ${STRIP} -o ${STAGE}/Tovarel.exe ${PROGRAM}
                COMMAND_ERROR_IS_FATAL ANY)

set(staged Tovarel.exe README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt Tovarel.ico)
foreach(name IN LISTS staged)
    execute_process(COMMAND touch --no-dereference --date=@${time} ${STAGE}/${name} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# What the installed programs list shows as the size: the installed files, in KB.
set(installed_bytes 0)
foreach(name IN LISTS staged)
    if(NOT name MATCHES "[.]ico$")
        file(SIZE ${STAGE}/${name} size)
        math(EXPR installed_bytes "${installed_bytes} + ${size}")
    endif()
endforeach()
math(EXPR TOVAREL_INSTALLED_KB "(${installed_bytes} + 1023) / 1024")

set(TOVAREL_UPGRADE_CODE ${UPGRADE_CODE})
set(TOVAREL_PRODUCT_CODE ${PRODUCT_CODE})
set(TOVAREL_PROGRAM_FILES ${PROGRAM_FILES})
set(TOVAREL_WIN64 ${WIN64})
set(TOVAREL_PROGRAM_COMPONENT ${PROGRAM_COMPONENT})
set(TOVAREL_TEXTS_COMPONENT ${TEXTS_COMPONENT})
set(TOVAREL_MSI_VERSION ${MSI_VERSION})
set(TOVAREL_VERSION_TEXT ${VERSION_TEXT})

# The package code names one package's contents, so it is made from them and
# from the package's description (everything but that code): the same files
# give the same code, a changed file or processor a new one.
set(contents "wixl --arch ${WIXL_ARCH}\n")
foreach(name IN LISTS staged)
    file(SHA256 ${STAGE}/${name} hash)
    string(APPEND contents "${name} ${hash}\n")
endforeach()
set(TOVAREL_PACKAGE_CODE "")
configure_file(${TEMPLATE} ${STAGE}/Tovarel.wxs @ONLY)
file(SHA256 ${STAGE}/Tovarel.wxs hash)
string(APPEND contents "Tovarel.wxs ${hash}\n")
string(UUID package_code NAMESPACE ${UPGRADE_CODE} NAME "${contents}" TYPE SHA1 UPPER)
set(TOVAREL_PACKAGE_CODE ${package_code})
configure_file(${TEMPLATE} ${STAGE}/Tovarel.wxs @ONLY)

execute_process(COMMAND ${WIXL} --arch ${WIXL_ARCH} --output ${OUTPUT} Tovarel.wxs
                WORKING_DIRECTORY ${STAGE}
                COMMAND_ERROR_IS_FATAL ANY)
# wixl gives the package a random code and the clock's time; these replace them.
execute_process(COMMAND ${PYTHON} ${SOURCE_DIR}/tools/msi-summary.py ${OUTPUT}
                        --package-code {${package_code}} --time ${time}
                COMMAND_ERROR_IS_FATAL ANY)
