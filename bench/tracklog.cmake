# The log commands (open, band choice, adding a square, save) on the fullest
# logs, through the real frame.
tess_add_bench(tracklog_commands_bench SOURCES tracklog_commands_bench.cpp
  LIBS tess_mainwindow tess_platform_testing)
