if(TARGET engine_tween)
  zs_bench(tween_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/TweenBench.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp DEPS engine_tween)
endif()
