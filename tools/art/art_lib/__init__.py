"""What every picture of the game is drawn with: the palette, the SVG writer, the shapes
and pieces the kitchens share, and the table a module's pictures are listed in.

The kitchens' modules (tools/art/art_*.py) import from here by name; make_art.py writes
their pictures out."""
