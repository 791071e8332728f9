# Reads the output of a Ninja build: prints the output of each step that
# printed a warning (the last word of its status line, "[3/9] Building CXX
# object tests/CMakeFiles/x.dir/tst_x.cpp.o", which its messages follow), and
# the number of warnings on standard error. Used by tools/build.
/^\[[0-9]+\/[0-9]+\] / { output = $NF; next }
/(^|: )warning: |^CMake Warning|^ninja: warning/ { n++; if (output != "") step[output] = 1 }
END { for (o in step) print o; if (n) print n > "/dev/stderr" }
