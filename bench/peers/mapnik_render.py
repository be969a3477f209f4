"""The peer of compare_peers render: one first render of a shapefile at 1920 x 1080 on Mercator with Mapnik,
filled polygons with a 1-pixel outline or 1-pixel lines, the same colours. Prints "open_ms render_ms"."""
import sys
import time

import mapnik

MERCATOR = "+proj=merc +a=6378137 +b=6378137 +lat_ts=0 +lon_0=0 +x_0=0 +y_0=0 +k=1 +units=m +nadgrids=@null +no_defs"
LONGLAT = "+proj=longlat +ellps=WGS84 +datum=WGS84 +no_defs"


def main(path, mode):
    start = time.perf_counter()
    world = mapnik.Map(1920, 1080, MERCATOR)
    world.background = mapnik.Color("black")
    rule = mapnik.Rule()
    outline = mapnik.LineSymbolizer()
    outline.stroke_width = 1.0
    if mode == "lines":
        outline.stroke = mapnik.Color(40, 90, 160)
    else:
        fill = mapnik.PolygonSymbolizer()
        fill.fill = mapnik.Color(236, 226, 198)
        rule.symbols.append(fill)
        outline.stroke = mapnik.Color(120, 110, 90)
    rule.symbols.append(outline)
    style = mapnik.Style()
    style.rules.append(rule)
    world.append_style("shapes", style)
    layer = mapnik.Layer("shapes", LONGLAT)
    layer.datasource = mapnik.Shapefile(file=path)
    layer.styles.append("shapes")
    world.layers.append(layer)
    world.zoom_to_box(mapnik.Box2d(-20037508.34, -20037508.34, 20037508.34, 20037508.34))
    picture = mapnik.Image(1920, 1080)
    opened = time.perf_counter()
    mapnik.render(world, picture)
    done = time.perf_counter()
    print("%.3f %.3f" % ((done - start) * 1000, (done - opened) * 1000))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
