if(TARGET game_content)
  # The route is played by the play tests' own stick bot and route steps (tests/content/BotSupport.h),
  # which report through GoogleTest.
  find_package(GTest REQUIRED)
  zs_bench(level_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/LevelBench.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RawBodies.cpp ${CMAKE_CURRENT_LIST_DIR}/RawCrowd.cpp
    DEPS game_content GTest::gtest)
endif()
