if(TARGET engine_view AND TARGET game_content)
  zs_bench(view_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ViewBench.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp DEPS engine_view game_content sdk)
endif()
