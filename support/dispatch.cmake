# The command dispatcher and its batch runner.
