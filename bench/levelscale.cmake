if(TARGET game_content)
  zs_bench(level_scale_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/LevelScaleBench.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp
    DEPS game_content)
endif()
