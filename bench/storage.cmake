if(TARGET engine_storage)
  find_package(RapidJSON QUIET)
  zs_bench(storage_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/StorageBench.cpp DEPS engine_storage)
endif()
