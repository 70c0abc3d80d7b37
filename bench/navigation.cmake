if(TARGET engine_navigation)
  zs_bench(navigation_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/NavigationBench.cpp ${CMAKE_CURRENT_LIST_DIR}/RawCrowd.cpp DEPS engine_navigation)
endif()
