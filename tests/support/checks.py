"""The main() of the checks written with unittest: the options a check takes
are parsed into its module's ARGS, and the rest (a test's name, -k, ...) go to
unittest."""

import sys
import unittest


def main(parser, module="__main__"):
    arguments, rest = parser.parse_known_args()
    sys.modules[module].ARGS = arguments
    unittest.main(module=module, argv=[sys.argv[0]] + rest, verbosity=2)
