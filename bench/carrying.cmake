if(TARGET game_carrying)
  zs_bench(carrying_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/CarryingBench.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp DEPS game_carrying)
endif()
