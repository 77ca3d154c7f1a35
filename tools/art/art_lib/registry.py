"""A module's table of pictures: each drawing function under the file name it writes."""


class Pictures:
    def __init__(self):
        self._drawings = {}

    def art(self, name):
        """A decorator that lists a drawing function under the file name it writes."""
        def wrap(fn):
            self.add(name, fn)
            return fn
        return wrap

    def add(self, name, fn):
        if name in self._drawings:
            raise ValueError(f"two pictures named {name!r}")
        self._drawings[name] = fn

    def items(self):
        return self._drawings.items()
