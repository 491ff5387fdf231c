# The log commands (open, band choice, adding a square, save) on the fullest
# logs, through the real frame.
if(TARGET tess_platform_testing)
  tess_add_bench(tracklog_commands_bench SOURCES tracklog_commands_bench.cpp offscreenmain.cpp
    LIBS tess_mainwindow tess_platform_testing)
endif()
