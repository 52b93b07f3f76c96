# Debian's compiler and linker flags, as a package build uses them: dpkg-buildflags with every
# hardening feature (stack protector, _FORTIFY_SOURCE, format checks, RELRO, BIND_NOW, PIE).
# Run from the source folder, so that its -ffile-prefix-map maps this tree to ".".
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(FATAL_ERROR "TESSERA_DPKG_BUILDFLAGS needs dpkg-buildflags (Debian package dpkg-dev)")
endif()

function(_tessera_dpkg_flag name out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${DPKG_BUILDFLAGS} --get ${name}
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE _value OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE _status)
  if(NOT _status EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${name} failed (${_status})")
  endif()
  set(${out} "${_value}" PARENT_SCOPE)
endfunction()

_tessera_dpkg_flag(CPPFLAGS _cppflags)
_tessera_dpkg_flag(CFLAGS _cflags)
_tessera_dpkg_flag(CXXFLAGS _cxxflags)
_tessera_dpkg_flag(LDFLAGS _ldflags)
# The build type's own optimisation comes after these, so -O2 here gives way to it.
string(APPEND CMAKE_C_FLAGS " ${_cppflags} ${_cflags}")
string(APPEND CMAKE_CXX_FLAGS " ${_cppflags} ${_cxxflags}")
foreach(_kind EXE SHARED MODULE)
  string(APPEND CMAKE_${_kind}_LINKER_FLAGS " ${_ldflags}")
endforeach()
# PIE for the program whatever the compiler's default, through CMake's own check.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
message(STATUS "dpkg-buildflags: ${_cppflags} ${_cxxflags} / ${_ldflags}")
