# Fails when the rules library links what it must not (FORBIDDEN, found when the build was
# configured).
if(FORBIDDEN)
  message(FATAL_ERROR "vel_intake_rules links ${FORBIDDEN}")
endif()
message(STATUS "vel_intake_rules links no widgets")
