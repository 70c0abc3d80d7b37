if(TARGET sdk)
  zs_bench(sdk_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/SdkBench.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp DEPS sdk)
endif()
