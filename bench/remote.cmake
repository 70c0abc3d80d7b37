if(TARGET game_state)
  zs_bench(remote_parse_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/RemoteParseBench.cpp DEPS game_state)
endif()
