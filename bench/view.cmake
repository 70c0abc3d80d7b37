if(TARGET engine_view)
  zs_bench(view_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ViewBench.cpp DEPS engine_view)
endif()
