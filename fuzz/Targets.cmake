# The fuzz targets: fuzz/<name>.cpp each, with the libraries (and single sources) it tests.
set(OMBRIX_FUZZ_TARGETS
  FuzzIndex FuzzOrderIndex FuzzTitle FuzzCp932 FuzzPicture FuzzVendorSettings FuzzScript FuzzMedia
  FuzzDiscImage)
set(FuzzIndex_LINK ombrix_catalog)
# The order list's cart rules stand on the catalogue alone.
set(FuzzOrderIndex_LINK ombrix_catalog ${CMAKE_SOURCE_DIR}/src/order/Cart.cpp)
set(FuzzTitle_LINK ombrix_catalog)
set(FuzzCp932_LINK ombrix_catalog)
set(FuzzPicture_LINK ombrix_framework)
set(FuzzVendorSettings_LINK ombrix_platform)
set(FuzzScript_LINK ombrix_framework)
set(FuzzMedia_LINK ombrix_platform)
set(FuzzDiscImage_LINK ombrix_platform)

# ombrix_fuzz_executable(exe target extra-sources...): exe from the target's source, linking
# what it tests.
function(ombrix_fuzz_executable exe target)
  set(srcs ${CMAKE_SOURCE_DIR}/fuzz/${target}.cpp ${ARGN})
  set(libs)
  foreach(item ${${target}_LINK})
    if(TARGET ${item})
      list(APPEND libs ${item})
    else()
      list(APPEND srcs ${item})
    endif()
  endforeach()
  add_executable(${exe} ${srcs})
  target_link_libraries(${exe} PRIVATE ${libs})
  target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/fuzz)
endfunction()
