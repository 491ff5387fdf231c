tess_add_bench(startup_bench SOURCES startup_bench.cpp offscreenmain.cpp LIBS tess_mainwindow)
# Not a Google Benchmark program: timed as a whole process from outside.
add_executable(startup_probe startup_probe.cpp)
target_link_libraries(startup_probe PRIVATE tess_mainwindow)
# The yardstick the probe is timed against: Qt Widgets alone.
add_executable(startup_yardstick startup_yardstick.cpp)
target_link_libraries(startup_yardstick PRIVATE Qt6::Widgets)
# The yardstick with the start-up's own steps added: splash, pointer, fonts.
add_executable(startup_floor startup_floor.cpp)
target_link_libraries(startup_floor PRIVATE Qt6::Widgets)
