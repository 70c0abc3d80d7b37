if(TARGET game_content)
  # The route is played by the hall bot test's own stick bot (tests/content/BotSupport.h), which
  # reports through GoogleTest.
  find_package(GTest REQUIRED)
  zs_bench(level_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/LevelBench.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RawBodies.cpp ${CMAKE_CURRENT_LIST_DIR}/RawCrowd.cpp
    DEPS game_content GTest::gtest)
endif()
