# Packs FILES of folder DIR into ZIP as the same bytes whatever the builder's
# clock, time zone, umask and user: each file 0644 (the program 0755) and
# dated SOURCE_DATE_EPOCH (the last commit's time, as the Makefile exports
# it), the times written in UTC, and no extra fields (no uid or gid).
#   cmake -DZIP=... -DDIR=... -DFILES="a;b" -P Zip.cmake
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
    set(epoch 315532800) # 1980-01-01, the first time a zip can say
endif()
file(REMOVE ${ZIP})
foreach(name ${FILES})
    if(name MATCHES "\\.exe$")
        file(CHMOD ${DIR}/${name} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
            GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    else()
        file(CHMOD ${DIR}/${name} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
    execute_process(COMMAND touch -d @${epoch} ${DIR}/${name} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -X -D -q ${ZIP} ${FILES}
    WORKING_DIRECTORY ${DIR} COMMAND_ERROR_IS_FATAL ANY)
