if(TARGET game_characters)
  zs_bench(characters_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/CharactersBench.cpp ${CMAKE_CURRENT_LIST_DIR}/RawCrowd.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp DEPS game_characters)
endif()
