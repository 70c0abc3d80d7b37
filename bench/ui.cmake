if(TARGET engine_ui)
  zs_bench(ui_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/UiBench.cpp DEPS engine_ui)
endif()
