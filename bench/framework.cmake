if(TARGET framework_core)
  zs_bench(framework_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/FrameworkBench.cpp ${CMAKE_CURRENT_LIST_DIR}/BareObjects.cpp DEPS framework_core)
endif()
