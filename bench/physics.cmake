if(TARGET engine_physics)
  zs_bench(physics_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/PhysicsBench.cpp DEPS engine_physics)
endif()
