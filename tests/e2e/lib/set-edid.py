#!/usr/bin/env python3
"""Gives a RandR output an EDID, as a kernel driver would: the output property "EDID", set with
XRRChangeOutputProperty (xrandr --set cannot create it). Wine reads it in each new process.

usage: set-edid.py OUTPUT WIDTH_MM HEIGHT_MM NAME  (on $DISPLAY; OUTPUT as xrandr names it)
"""
import ctypes
import sys


def edid(width_mm, height_mm, name):
    """A base block shaped like a real monitor's: maker DEL, product 0xA0B1, the size in
    centimetres and in the first detailed timing's millimetres, a name descriptor, the checksum."""
    b = bytearray(128)
    b[0:8] = b"\x00\xff\xff\xff\xff\xff\xff\x00"
    maker = (4 << 10) | (5 << 5) | 12  # D E L
    b[8], b[9] = maker >> 8, maker & 0xFF
    b[10], b[11] = 0xB1, 0xA0
    b[18], b[19] = 1, 4
    b[21], b[22] = round(width_mm / 10), round(height_mm / 10)
    b[54], b[55] = 0x56, 0x5E
    b[66], b[67] = width_mm & 0xFF, height_mm & 0xFF
    b[68] = ((width_mm >> 8) << 4) | (height_mm >> 8)
    d = b[72:90]
    d[3] = 0xFC
    text = name.encode("ascii")[:13]
    text += b"\n" if len(text) < 13 else b""
    d[5:18] = text.ljust(13, b" ")
    b[72:90] = d
    b[127] = (-sum(b[:127])) & 0xFF
    return bytes(b)


def main():
    output_name, w, h, name = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    x11 = ctypes.CDLL("libX11.so.6")
    xrr = ctypes.CDLL("libXrandr.so.2")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class Resources(ctypes.Structure):
        _fields_ = [("timestamp", ctypes.c_ulong), ("configTimestamp", ctypes.c_ulong),
                    ("ncrtc", ctypes.c_int), ("crtcs", ctypes.POINTER(ctypes.c_ulong)),
                    ("noutput", ctypes.c_int), ("outputs", ctypes.POINTER(ctypes.c_ulong))]

    class OutputInfo(ctypes.Structure):
        _fields_ = [("timestamp", ctypes.c_ulong), ("crtc", ctypes.c_ulong),
                    ("name", ctypes.c_char_p), ("nameLen", ctypes.c_int)]

    xrr.XRRGetScreenResources.restype = ctypes.POINTER(Resources)
    xrr.XRRGetScreenResources.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xrr.XRRGetOutputInfo.restype = ctypes.POINTER(OutputInfo)
    xrr.XRRGetOutputInfo.argtypes = [ctypes.c_void_p, ctypes.POINTER(Resources), ctypes.c_ulong]
    xrr.XRRChangeOutputProperty.argtypes = [
        ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
        ctypes.c_int, ctypes.c_char_p, ctypes.c_int]

    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("set-edid: cannot open the display")
    resources = xrr.XRRGetScreenResources(display, x11.XDefaultRootWindow(display))
    output = None
    for i in range(resources.contents.noutput):
        xid = resources.contents.outputs[i]
        if xrr.XRRGetOutputInfo(display, resources, xid).contents.name.decode() == output_name:
            output = xid
    if output is None:
        sys.exit(f"set-edid: no output {output_name}")
    XA_INTEGER, PropModeReplace = 19, 0
    data = edid(w, h, name)
    xrr.XRRChangeOutputProperty(display, output, x11.XInternAtom(display, b"EDID", 0), XA_INTEGER,
                                8, PropModeReplace, data, len(data))
    x11.XSync(display, 0)
    x11.XCloseDisplay(display)


if __name__ == "__main__":
    main()
