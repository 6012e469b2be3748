# SPDX-License-Identifier: MIT
"""Drives the built viewers under a real X server, the way a user would."""
