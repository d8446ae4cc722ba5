#!/usr/bin/env python3
"""Exit status 0 when the X display's primary button (button 1) is down, 1 when it is up,
2 when the display cannot be opened. Through libX11 itself, so no extra package is needed."""
import ctypes
import sys

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XQueryPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit(2)
window = ctypes.c_ulong()
coordinate = ctypes.c_int()
mask = ctypes.c_uint()
x11.XQueryPointer(display, x11.XDefaultRootWindow(display), ctypes.byref(window),
                  ctypes.byref(window), ctypes.byref(coordinate), ctypes.byref(coordinate),
                  ctypes.byref(coordinate), ctypes.byref(coordinate), ctypes.byref(mask))
x11.XCloseDisplay(display)
BUTTON1_MASK = 1 << 8
sys.exit(0 if mask.value & BUTTON1_MASK else 1)
