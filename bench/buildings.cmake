if(TARGET game_buildings)
  zs_bench(buildings_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/BuildingsBench.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp DEPS game_buildings)
endif()
