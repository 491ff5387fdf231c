# Printing the full log: the Print command to the PDF printer, and the page
# layout alone on the recording printer.
if(TARGET tess_platform_testing)
  tess_add_bench(printing_bench SOURCES printing_bench.cpp
    LIBS tess_printing tess_platform_testing)
endif()
