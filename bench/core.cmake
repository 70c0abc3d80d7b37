if(TARGET engine_routines)
  zs_bench(core_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/CoreBench.cpp ${CMAKE_CURRENT_LIST_DIR}/BareObjects.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp DEPS engine_routines)
endif()
